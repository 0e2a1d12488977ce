// The widget layer's first translation unit; views are added beside it.
namespace ostrel {
int viewsLayerAnchor()
{
  return 0;
}
} // namespace ostrel
